/*
 * Answers how far text may reach left and right at a given height, while layout adds floats and
 * block edges. Each record covers a band from YT up to but not including YB, with its X stored
 * relative to LfEdge. Floats apply whatever block is current, edges only while CurrentID matches
 * theirs. Queries keep a window of floats that have not ended, which AddFloat and PruneTo must
 * keep in step with the full list.
 */
#include "html/layout/IndentManager.h"

#include <algorithm>

#include "html/layout/FloatingObj.h"
#include "html/layout/LayoutMath.h"

namespace norlo {

void TIndentManager::Clear() {
  left_ = SideRecords{};
  right_ = SideRecords{};
  CurrentID = nullptr;
}

void TIndentManager::Reset(int32_t Lf, int32_t Rt) {
  // The records stay, and since they are relative to LfEdge they move with the new left edge.
  LfEdge = Lf;
  RtEdge = Rt;
  CurrentID = nullptr;
}

// Drops from the live window every float whose band ends at or above Y. A
// query above the window's floor rebuilds the window from all floats, so the
// answer never depends on the order of the queries.
void TIndentManager::PruneTo(const SideRecords& side, int32_t Y) {
  if (Y < side.floor) {
    side.live.clear();
    for (uint32_t i = 0; i < side.floats.size(); ++i)
      if (side.floats[i].YB > Y) side.live.push_back(i);
    side.floor = Y;
    return;
  }
  side.floor = Y;
  auto& live = side.live;
  size_t out = 0;
  // Dropped floats end at or above the new floor, so only a query above it can need them, and that
  // one rebuilds the window.
  for (size_t i = 0; i < live.size(); ++i)
    if (side.floats[live[i]].YB > Y) live[out++] = live[i];
  live.resize(out);
}

int32_t TIndentManager::Edge(FloatSide s, int32_t Y, bool wantMax, int32_t none) const {
  const SideRecords& side = Side(s);
  bool found = false;
  int32_t best = 0;
  auto take = [&](const IndentRec& r) {
    if (r.YT <= Y && Y < r.YB) {
      // The innermost edge wins: the largest X on the left, the smallest on the right. With LfEdge
      // 10 and left bands at 30 and 80 the answer is 90.
      if (!found || (wantMax ? r.X > best : r.X < best)) best = r.X;
      found = true;
    }
  };
  for (const IndentRec& r : side.edges)
    if (r.ID == CurrentID) take(r);
  PruneTo(side, Y);
  for (uint32_t i : side.live) take(side.floats[i]);
  return found ? AddCoord(best, LfEdge) : none;
}

int32_t TIndentManager::LeftIndent(int32_t Y) const {
  return Edge(FloatSide::Left, Y, true, LfEdge);
}

int32_t TIndentManager::RightSide(int32_t Y) const {
  return Edge(FloatSide::Right, Y, false, RtEdge);
}

int TIndentManager::SetLeftIndent(int32_t XLeft, int32_t Y) {
  // The position returned is the handle for FreeLeftIndentRec, and XLeft counts from LfEdge.
  left_.edges.push_back(IndentRec{XLeft, Y, kOpenEnded, CurrentID, false});
  return static_cast<int>(left_.edges.size()) - 1;
}

int TIndentManager::SetRightIndent(int32_t XRight, int32_t Y) {
  right_.edges.push_back(IndentRec{XRight, Y, kOpenEnded, CurrentID, false});
  return static_cast<int>(right_.edges.size()) - 1;
}

// Edges are freed in the reverse order of opening; a slot freed out of order
// is emptied in place and dropped once everything above it is gone.
int TIndentManager::FreeEdge(SideRecords& side, int I) {
  if (I < 0 || I >= static_cast<int>(side.edges.size())) return 0;
  // YT above YB marks a freed slot. Of slots 0, 1 and 2, freeing 1 only empties it, so 2 keeps its
  // index; freeing 2 then drops both.
  side.edges[I] = IndentRec{0, 1, 0, nullptr, false};  // an empty band: never applies
  while (!side.edges.empty() && side.edges.back().YT > side.edges.back().YB) side.edges.pop_back();
  return 0;
}

void TIndentManager::FreeLeftIndentRec(int I) {
  FreeEdge(left_, I);
}
void TIndentManager::FreeRightIndentRec(int I) {
  FreeEdge(right_, I);
}

void TIndentManager::AddFloat(FloatSide s, const IndentRec& r) {
  SideRecords& side = Side(s);
  side.floats.push_back(r);
  // A float that ends at or above the floor stays out of the window; a query further up finds it
  // through the rebuild.
  if (r.YB > side.floor) side.live.push_back(static_cast<uint32_t>(side.floats.size() - 1));
  side.maxBottom = std::max(side.maxBottom, r.YB);
}

void TIndentManager::Update(int32_t Y, TFloatingObj& Img) {
  // W includes the side spaces. With LfEdge 10, a width of 100 and 5 on each side, a first left
  // float gets Indent 5, and text beside it starts at 120. With the right side at 400, a right
  // float gets Indent 285 and text ends at 290.
  const int64_t W = int64_t{Img.ImageWidth} + Img.HSpaceL + Img.HSpaceR;
  const int32_t YB = AddCoord(Y, int64_t{Img.ImageHeight} + Img.VSpaceT + Img.VSpaceB);
  if (Img.HorzAlign == AlignmentType::ALeft) {
    const int32_t C = LeftIndent(Y);
    Img.Indent = ClampCoord(int64_t{C} + Img.HSpaceL - LfEdge);
    AddFloat(FloatSide::Left, IndentRec{ClampCoord(C + W - LfEdge), Y, YB, nullptr, false});
  } else if (Img.HorzAlign == AlignmentType::ARight) {
    const int32_t C = RightSide(Y);
    AddFloat(FloatSide::Right, IndentRec{ClampCoord(C - W - LfEdge), Y, YB, nullptr, false});
    Img.Indent = ClampCoord(int64_t{C} - LfEdge + Img.HSpaceL - W);
  }
}

void TIndentManager::UpdateBlock(int32_t Y, int32_t IW, int32_t IH, FloatSide Side) {
  const int32_t YB = AddCoord(Y, std::max(0, IH));
  // On the left IW is the X where the block ends, on the right its width. With the right side at
  // 400, an IW of 150 gives 150 on the left and 250 on the right.
  if (Side == FloatSide::Left)
    AddFloat(FloatSide::Left, IndentRec{ClampCoord(int64_t{IW} - LfEdge), Y, YB, nullptr, true});
  else
    AddFloat(FloatSide::Right,
             IndentRec{ClampCoord(int64_t{RightSide(Y)} - IW - LfEdge), Y, YB, nullptr, true});
}

void TIndentManager::UpdateTable(int32_t Y, int32_t IW, int32_t IH, FloatSide Side) {
  UpdateBlock(Y, IW, IH, Side);
  SideRecords& s = this->Side(Side);
  s.floats.back().Float = false;
}

int32_t TIndentManager::ImageBottom() const {
  return std::max(left_.maxBottom, right_.maxBottom);
}

void TIndentManager::GetClearY(int32_t& CL, int32_t& CR) const {
  CL = left_.floats.empty() ? 0 : AddCoord(left_.maxBottom, 1);
  CR = right_.floats.empty() ? 0 : AddCoord(right_.maxBottom, 1);
}

int32_t TIndentManager::ClearAddon(ClearAttrType Clear, int32_t Y) const {
  if (Clear == clrNone) return 0;
  int32_t CL = 0, CR = 0;
  GetClearY(CL, CR);
  // CL and CR lie one below the lowest float, and the - 1 takes that off again: floats down to 200
  // and Y at 150 give 50.
  const int64_t l = int64_t{CL} - Y - 1, r = int64_t{CR} - Y - 1;
  switch (Clear) {
    case clLeft: return Y < CL ? ClampCoord(l) : 0;
    case clRight: return Y < CR ? ClampCoord(r) : 0;
    case clAll: return ClampCoord(std::max<int64_t>({0, l, r}));
    default: return 0;
  }
}

int32_t TIndentManager::GetNextWiderY(int32_t Y) const {
  // If no float ends below Y, Y itself comes back, so a caller that loops must treat that as no
  // progress.
  int32_t best = Y;
  bool found = false;
  for (const SideRecords* side : {&left_, &right_}) {
    PruneTo(*side, Y);
    for (uint32_t i : side->live) {
      const int32_t yb = side->floats[i].YB;
      if (yb > Y && (!found || yb < best)) {
        best = yb;
        found = true;
      }
    }
  }
  return best;
}

// A left-floating block goes beside the floats that are open where the newest
// left float starts (never above it, so floats keep their order), or, when it
// does not fit there, below all left floats.
int32_t TIndentManager::GetNextLeftXY(int32_t& Y, int32_t X, int32_t ThisWidth, int32_t MaxWidth,
                                      int MinIndex) {
  if (static_cast<int>(left_.floats.size()) >= MinIndex + 1 && !left_.floats.empty())
    Y = std::max(Y, left_.floats.back().YT);
  const int32_t candidate = std::max(LeftIndent(Y), X);
  // With X 0, MaxWidth 300 and a candidate of 120, a width of 150 fits beside the floats, but 200
  // would reach 320 and goes below them. Y is changed for the caller too.
  if (int64_t{X} + MaxWidth >= int64_t{candidate} + ThisWidth) return candidate;
  int32_t CL = 0, CR = 0;
  GetClearY(CL, CR);
  Y = std::max(Y, CL);
  return X;
}

}  // namespace norlo
