#pragma once
// An SVG document is a program of sorts: it may name other files (pictures
// drawn inside it, style sheets) that a renderer would read from wherever the
// name points. A page's pictures come from the archive, and what they draw
// must come from there too, so before an SVG reaches the renderer every
// reference that leaves the document is cut, and documents that could make
// the renderer work without bound are refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace norlo {

// Elements nested deeper than this make the renderer recurse that deep.
inline constexpr int kMaxSvgDepth = 256;
// Each use element may draw a group of further uses; a few dozen keep the
// product of their fan-outs small.
inline constexpr int kMaxSvgUses = 32;

// The document with every href (in any namespace) that neither points inside
// it ("#id") nor carries its data ("data:") replaced by an empty data address,
// and processing instructions other than the XML declaration removed.
// Nullopt for a document that declares entities (their text could hide
// references), nests deeper than kMaxSvgDepth, holds more than kMaxSvgUses use
// elements, or whose tags are cut off.
std::optional<std::string> ConfineSvg(std::span<const std::uint8_t> Bytes);

}  // namespace norlo
