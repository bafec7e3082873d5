#pragma once
// The float bands of one flow. While a flow is laid out top to bottom, every
// float leaves a record of the Y band in which it narrows the left or right
// side, and every block opens records for its own content edges. Lines and
// blocks ask for the free left and right edges at a given Y.
//
// Records of floats (no owner) and content edges (owned by a block) are kept
// apart: edges nest like the blocks that open them, floats are queried through
// a live window that drops bands lying above the queries, and the bottoms that
// clearing needs are kept as running maxima, so a long run of floats costs
// little per query.

#include <cstdint>
#include <vector>

#include "html/styles/StyleEnums.h"

namespace norlo {

class TSectionBase;
class TFloatingObj;

// One band. X is relative to the manager's LfEdge: for a left record the X
// right of which the line is free, for a right record the X left of which it
// is free. The record applies for YT <= Y < YB.
struct IndentRec {
  int32_t X = 0;
  int32_t YT = 0;
  int32_t YB = 0;
  const TSectionBase* ID = nullptr;  // owning block of a content edge; nullptr for floats
  bool Float = false;                // the record belongs to a floating block
};

enum class FloatSide { Left, Right };

class TIndentManager {
 public:
  int32_t Width = 0;                        // width of the flow
  int32_t ClipWidth = 0;                    // clip width for preformatted text while painting
  const TSectionBase* CurrentID = nullptr;  // block being laid out or painted
  int32_t LfEdge = 0;                       // 0 during layout, the paint X while painting
  int32_t RtEdge = 0;

  void Clear();
  void Reset(int32_t Lf, int32_t Rt);

  int32_t LeftIndent(int32_t Y) const;
  int32_t RightSide(int32_t Y) const;

  // Content edges of a block, open until freed again; the result is the handle
  // to give to the matching Free call.
  int SetLeftIndent(int32_t XLeft, int32_t Y);
  int SetRightIndent(int32_t XRight, int32_t Y);
  void FreeLeftIndentRec(int I);
  void FreeRightIndentRec(int I);

  // Places a floating image or panel at Y and records its band.
  void Update(int32_t Y, TFloatingObj& Img);
  // Records a floating block (Float set) or an aligned table (Float clear).
  void UpdateBlock(int32_t Y, int32_t IW, int32_t IH, FloatSide Side);
  void UpdateTable(int32_t Y, int32_t IW, int32_t IH, FloatSide Side);

  // How far a clear of the given kind at Y moves down: to the lowest float
  // on the cleared side.
  int32_t ClearAddon(ClearAttrType Clear, int32_t Y) const;

  int32_t ImageBottom() const;                     // lowest float bottom, 0 when none
  void GetClearY(int32_t& CL, int32_t& CR) const;  // one below the lowest left / right float
  int32_t GetNextWiderY(int32_t Y) const;          // next float bottom below Y, Y when none
  // Where a left-floating block of ThisWidth goes when it is given X and
  // MaxWidth at Y; may move Y down below the left floats.
  int32_t GetNextLeftXY(int32_t& Y, int32_t X, int32_t ThisWidth, int32_t MaxWidth, int MinIndex);

  // Read access for diagnosis and tests.
  const std::vector<IndentRec>& LeftFloats() const { return Side(FloatSide::Left).floats; }
  const std::vector<IndentRec>& RightFloats() const { return Side(FloatSide::Right).floats; }

 private:
  struct SideRecords {
    std::vector<IndentRec> edges;   // content edges; a freed slot holds an empty band
    std::vector<IndentRec> floats;  // in insertion order
    // Indices of floats whose band may still reach a query at or below Floor.
    mutable std::vector<uint32_t> live;
    mutable int64_t floor = INT64_MIN;
    int32_t maxBottom = 0;  // running maximum of the float bottoms
  };

  SideRecords& Side(FloatSide s) { return s == FloatSide::Left ? left_ : right_; }
  const SideRecords& Side(FloatSide s) const { return s == FloatSide::Left ? left_ : right_; }
  void AddFloat(FloatSide s, const IndentRec& r);
  static void PruneTo(const SideRecords& side, int32_t Y);
  int32_t Edge(FloatSide s, int32_t Y, bool wantMax, int32_t none) const;
  int FreeEdge(SideRecords& side, int I);

  SideRecords left_;
  SideRecords right_;
};

}  // namespace norlo
