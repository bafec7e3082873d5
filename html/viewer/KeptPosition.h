#pragma once

namespace norlo {

// A reading position kept across a re-layout: a section of the document's position
// list and the full offset below its top (or, with no section, a plain document y).
// The public Position property packs the offset into 16 bits; this keeps all 32, so a
// section taller than 65,535 pixels does not make the page jump.
struct KeptPosition {
  int SectionIndex = -1;  // -1: Offset is a document y
  int Offset = 0;
};

}  // namespace norlo
