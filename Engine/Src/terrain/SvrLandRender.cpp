// The terrain server's frame: the window placed under the look-at point, the
// flood fill of visible cells, the texture batches, water and walls, and the
// see-through marking between the camera and the player.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Camera.h"
#include "GeoLine3D.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrLand.h"
#include "SvrPLine.h"
#include "ViewFrustum.h"
#include "platform/gfx/device.h"

namespace {

using plat::gfx::RenderState;
using plat::gfx::StageState;

plat::gfx::Device* Device() { return SvrD3D::GetInst()->Get3DDev(); }

// Sets the minifying and magnifying filters to the same value; with no device it does nothing.
void SetFilters(uint32_t filter) {
  if (plat::gfx::Device* device = Device()) {
    device->SetStageState(StageState::kMinFilter, filter);
    device->SetStageState(StageState::kMagFilter, filter);
  }
}

// Alpha blending and alpha testing are always switched together.
void SetBlending(bool on) {
  if (plat::gfx::Device* device = Device()) {
    device->SetRenderState(RenderState::kAlphaBlendEnable, on ? 1 : 0);
    device->SetRenderState(RenderState::kAlphaTestEnable, on ? 1 : 0);
  }
}

// A window origin from a world coordinate; far-off or broken coordinates put
// the window where no grid cell is.
int OriginOf(float v, int half) {
  // Example with half 16: v / kCellSize = 37.6 truncates to 37, giving origin 21, and -2.5
  // truncates toward zero to -2, giving -18. NaN or infinity counts as 1e6 cells, and the clamp
  // keeps the int conversion in range.
  constexpr float kFar = 1.0e6f;
  float cells = std::isfinite(v) ? v / SvrLand::kCellSize : kFar;
  cells = std::max(-kFar, std::min(kFar, cells));
  return static_cast<int>(cells) - half;
}

}  // namespace

// Stores the camera position for Render_Alpha and sets the origin so the look-at point's cell
// lands at window column and row m_nNode / 2; later window coordinates in the frame are relative
// to it.
void SvrLand::PlaceWindow() {
  Camera* camera = Camera::GetInst();
  const Vec3D at = camera->GetAt();
  m_vCameraPos = camera->GetPos();
  m_nOriginX = OriginOf(at.x, m_nNode / 2);
  m_nOriginZ = OriginOf(at.z, m_nNode / 2);
}

// The passes run in a fixed order: marks are cleared, opaque land is flood-filled and flushed,
// water and walls are drawn blended and flushed, then the see-through pass runs. Each Render_Now
// keeps one pass's batches out of the next pass's blend state.
void SvrLand::Render(unsigned int) {
  if (!IsActive() || !m_pCells) return;
  PlaceWindow();
  // Clearing every cell first makes the visited and drawn checks in Render_Fill apply to this
  // frame only.
  for (int k = 0; k < m_nNode * m_nNode; ++k) m_pCells[k].ClearFrameMarks();
  SetFilters(plat::gfx::texfilter::kLinear);
  // Seeds a 5 by 5 lattice, every second cell from m_nNode/2 - 4 to m_nNode/2 + 4. A fill that
  // stops at one seed can still start from another, and seeds already visited return at once.
  const int seed = m_nNode / 2 - 4;
  for (int a = 0; a <= 8; a += 2) {
    for (int b = 0; b <= 8; b += 2) Render_Fill(seed + a, seed + b);
  }
  Render_Now();
  SetBlending(true);
  // Water and walls go to every cell in the window, not only those the fill reached.
  for (int k = 0; k < m_nNode * m_nNode; ++k) {
    m_pCells[k].Render_Water();
    m_pCells[k].Render_Wall(k, m_nNode);
  }
  Render_Now();
  SetBlending(false);
  Render_Alpha();
  SetFilters(plat::gfx::texfilter::kPoint);
}

// Reads grid points (i, j) to (i + 1, j + 1), so i + 1 and j + 1 must lie inside the N() by N()
// array; window cell (c, r) only chooses which SmallLand draws the result.
void SvrLand::FillCell(int c, int r, int i, int j) {
  const size_t n = N();
  auto point = [&](int pi, int pj) -> const _Elf_Point& {
    return m_pPoints[static_cast<size_t>(pj) * n + static_cast<size_t>(pi)];
  };
  _Elf_Cell cell;
  cell.X = kCellSize * static_cast<float>(i);
  cell.Z = kCellSize * static_cast<float>(j);
  // h and c follow this order: row j + 1 then row j, each left then right.
  const _Elf_Point* corners[4] = {&point(i, j + 1), &point(i + 1, j + 1), &point(i, j), &point(i + 1, j)};
  for (int k = 0; k < 4; ++k) {
    cell.h[k] = corners[k]->sHeight;
    cell.c[k] = corners[k]->dwColor;
  }
  const _Elf_Point& low = point(i, j);
  // Wall data comes only from the low corner; when byWall is 0 the cell keeps what _Elf_Cell's
  // constructor gave it.
  if (low.byWall != 0) {
    cell.byWall = low.byWall;
    cell.pWallTex = m_Textures[low.byWallTex];
    std::copy(low.byWallParam, low.byWallParam + 5, cell.byWallParam);
  }
  // The base layer is stored transposed.
  const _Elf_Point& base = point(j, i);
  cell.pBaseTex = m_Textures[base.byTex];
  cell.byBaseTile = base.byTile;
  m_pCells[r * m_nNode + c].Render_Land(&cell);
}

// A cell joins the fill only if GridCell maps it onto the grid, it is unvisited this frame, and
// its low corner at its stored height is inside the view frustum.
void SvrLand::Render_Fill(int c, int r) {
  int i = 0, j = 0;
  if (!GridCell(c, r, &i, &j)) return;
  SmallLand& cell = m_pCells[r * m_nNode + c];
  if (cell.IsVisited()) return;
  const float h = m_pPoints[static_cast<size_t>(j) * N() + static_cast<size_t>(i)].sHeight;
  const Vec3D corner(kCellSize * static_cast<float>(i), h, kCellSize * static_cast<float>(j));
  ViewFrustum* frustum = Camera::GetInst()->GetVF();
  if (frustum == nullptr || !frustum->PointInFrustum(corner)) return;
  // Marking the cell before recursing ends the recursion, since each window cell passes here at
  // most once per frame.
  cell.SetVisited();
  // A passing corner draws the 4 by 4 block from two cells before it to one cell after it on each
  // axis, so edge cells whose own corner lies outside are still drawn. Cells IsDrawn reports are
  // skipped.
  for (int rr = r - 2; rr <= r + 1; ++rr) {
    for (int cc = c - 2; cc <= c + 1; ++cc) {
      int bi = 0, bj = 0;
      if (!GridCell(cc, rr, &bi, &bj) || m_pCells[rr * m_nNode + cc].IsDrawn()) continue;
      FillCell(cc, rr, bi, bj);
    }
  }
  Render_Fill(c + 1, r);
  Render_Fill(c - 1, r);
  Render_Fill(c, r + 1);
  Render_Fill(c, r - 1);
}

// Accepts one or two triangles; any other count, or null vertices, is ignored. The first batch
// that is empty or already holds tex is used, so used batches form an unbroken run from batch 0.
void SvrLand::Render_Pre(const CVtx3D* vertices, unsigned char count, RcTex* tex) {
  if (vertices == nullptr || (count != 1 && count != 2)) return;
  Batch* batch = nullptr;
  for (int b = 0; b < kBatchCount && batch == nullptr; ++b) {
    if (m_pBatches[b].triangles == 0 || m_pBatches[b].tex == tex) batch = &m_pBatches[b];
  }
  if (batch == nullptr) {
    // More textures than batches: what is collected goes now, in order.
    Render_Now();
    batch = &m_pBatches[0];
  }
  // Drawing a full batch empties it, but it is refilled just below, so the run of used batches
  // stays unbroken.
  if (batch->triangles > kBatchFlushAbove) DrawBatch(*batch);
  // Count 1 copies vertices 0, 1 and 2; count 2 also copies 1, 3 and 2, which winds the same way
  // as the first triangle over a 2 by 2 strip of corners.
  static const int kQuad[6] = {0, 1, 2, 1, 3, 2};
  CVtx3D* at = batch->vertices + 3 * batch->triangles;
  for (int v = 0; v < 3 * count; ++v) at[v] = vertices[kQuad[v]];
  batch->triangles = static_cast<u8>(batch->triangles + count);
  batch->tex = tex;
}

// The batch is emptied even with no device or nothing to draw, so it cannot keep growing while the
// device is absent.
void SvrLand::DrawBatch(Batch& batch) {
  if (plat::gfx::Device* device = Device(); device != nullptr && batch.triangles > 0) {
    device->SetVertexFormat(CVtx3D::kFVF);
    if (batch.tex != nullptr) {
      batch.tex->Update(0, nullptr);
    } else {
      device->SetTexture(nullptr);
    }
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList, batch.triangles, batch.vertices, sizeof(CVtx3D));
  }
  batch.triangles = 0;
  batch.tex = nullptr;
}

void SvrLand::Render_Now(unsigned char) {
  // Stops at the first empty batch; this relies on Render_Pre filling batches from 0 without gaps.
  for (int b = 0; b < kBatchCount && m_pBatches[b].triangles > 0; ++b) DrawBatch(m_pBatches[b]);
}

// Each step of the line marks the cell and its four edge neighbours.
void SvrLand::Render_Line(int c0, int r0, int c1, int r1) {
  if (!m_pCells) return;
  // Only the part inside the window is marked; a far camera's cell is
  // brought nearer along the same direction so the walk stays short.
  long dc = static_cast<long>(c1) - c0, dr = static_cast<long>(r1) - r0;
  // Example with m_nNode 32 (reach 64): dc 200 and dr -50 have longest 200, so they become 64 and
  // -16, pointing the same way; the division truncates toward zero.
  const long reach = 2L * m_nNode;
  const long longest = std::max(std::labs(dc), std::labs(dr));
  if (longest > reach) {
    dc = dc * reach / longest;
    dr = dr * reach / longest;
  }
  const long steps = std::max(std::labs(dc), std::labs(dr));
  const int n = m_nNode;
  auto mark = [&](long c, long r) {
    // Cells within one cell of the window's edge are skipped, so k ± 1 and k ± n always index
    // inside the array.
    if (c < 1 || r < 1 || c > n - 2 || r > n - 2) return;
    const int k = static_cast<int>(r) * n + static_cast<int>(c);
    m_pCells[k].SetSeeThrough();
    m_pCells[k - 1].SetSeeThrough();
    m_pCells[k + 1].SetSeeThrough();
    m_pCells[k - n].SetSeeThrough();
    m_pCells[k + n].SetSeeThrough();
  };
  // Bresenham: the longer axis advances one cell a step, ends included.
  long c = c0, r = r0, error = 0;
  const long sc = dc < 0 ? -1 : 1, sr = dr < 0 ? -1 : 1;
  const long ac = std::labs(dc), ar = std::labs(dr);
  // Trace with dc 4 and dr 2 from (0, 0): marks (0,0), (1,1), (2,1), (3,2) and (4,2).
  for (long s = 0; s <= steps; ++s) {
    mark(c, r);
    if (ac >= ar) {
      c += sc;
      error += ar;
      if (2 * error >= ac && ac > 0) {
        r += sr;
        error -= ac;
      }
    } else {
      r += sr;
      error += ac;
      if (2 * error >= ar) {
        c += sc;
        error -= ar;
      }
    }
  }
}

void SvrLand::Render_Alpha() {
  const int n = m_nNode;
  // Gets the camera's absolute cell from OriginOf with no half offset, minus the window origin. It
  // is clamped to ±4·m_nNode so the int conversion stays in range; Render_Line then shortens it
  // further.
  const long camC = OriginOf(m_vCameraPos.x, 0) - static_cast<long>(m_nOriginX);
  const long camR = OriginOf(m_vCameraPos.z, 0) - static_cast<long>(m_nOriginZ);
  const long limit = 4L * n;
  Render_Line(n / 2, n / 2, static_cast<int>(std::max(-limit, std::min(limit, camC))),
              static_cast<int>(std::max(-limit, std::min(limit, camR))));

  GeoLine3D line;
  const Tolm::Size screen = SvrD3D::GetInst()->GetScrSize();
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(screen.cx / 2), static_cast<float>(screen.cy / 2));
  // A hit counts only if it is higher than the look-at point plus 15; the x and z of this start
  // value are never read.
  Vec3D best(0.0f, Camera::GetInst()->GetAt().y + 15.0f, 0.0f);
  int bestCell = -1;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      SmallLand& cell = m_pCells[r * n + c];
      if (!cell.IsSeeThrough()) continue;
      const Vec3D hit = cell.Get_Clash(&line);
      // Get_Clash returning a zero vector means that cell has no hit.
      if (hit == Vec3D()) continue;
      if (hit.y > best.y) {
        best = hit;
        bestCell = r * n + c;
      }
    }
  }
  // All line marks are dropped; only the chosen cell and its neighbours are marked again below,
  // and they stay marked after return.
  for (int k = 0; k < n * n; ++k) m_pCells[k].ClearSeeThrough();
  if (bestCell < 0) return;
  // The hit is compared with a point 10 units in from the cell's low corner on each axis. That
  // picks the next or the previous column and row, giving a 2 by 2 block; indices outside the
  // array are skipped.
  const float cx = static_cast<float>(bestCell % n + m_nOriginX) * kCellSize + 10.0f;
  const float cz = static_cast<float>(bestCell / n + m_nOriginZ) * kCellSize + 10.0f;
  const int dx = cx < best.x ? 1 : -1, dz = cz < best.z ? n : -n;
  for (int k : {bestCell, bestCell + dx, bestCell + dz, bestCell + dx + dz}) {
    if (k >= 0 && k < n * n) m_pCells[k].SetSeeThrough();
  }
}

// Draws every grid-mapped window cell without the frustum fill. It uses wireframe when solid is 0
// and restores solid fill at the end.
void SvrLand::Render_Debug(int solid, int walls, int select) {
  if (!IsActive() || !m_pCells) return;
  plat::gfx::Device* device = Device();
  if (device != nullptr && solid == 0) device->SetRenderState(RenderState::kFillMode, plat::gfx::fill::kWireframe);
  PlaceWindow();
  SetFilters(plat::gfx::texfilter::kLinear);
  const int n = m_nNode;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      int i = 0, j = 0;
      if (GridCell(c, r, &i, &j)) FillCell(c, r, i, j);
    }
  }
  Render_Now();
  SetBlending(true);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      int i = 0, j = 0;
      if (!GridCell(c, r, &i, &j)) continue;
      SmallLand& cell = m_pCells[r * n + c];
      if (select != 0) {
        // m_pMarks holds one flag per window corner, n + 1 per row; the corners are passed in
        // FillCell's order together with the low grid point's event byte.
        auto mark = [&](int mc, int mr) { return m_pMarks[static_cast<size_t>(mr) * (n + 1) + mc] != 0; };
        const u8 event = m_pPoints[static_cast<size_t>(j) * N() + static_cast<size_t>(i)].byEvent1;
        cell.Render_Select(mark(c, r + 1), mark(c + 1, r + 1), mark(c, r), mark(c + 1, r), event);
      }
      if (walls != 0) {
        cell.Render_Water();
        cell.Render_Wall(0, n);
      }
    }
  }
  Render_Now();
  SetBlending(false);
  SetFilters(plat::gfx::texfilter::kPoint);
  if (device != nullptr && solid == 0) device->SetRenderState(RenderState::kFillMode, plat::gfx::fill::kSolid);
}
