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

// The document as the renderer may read it: every href that does not point inside it
// ("#id", never on a picture element, which would read that as a file name) and is not
// a nested PNG, JPEG, GIF or BMP picture carried as base64 data is removed, so that the
// element names nothing (a nested SVG is not drawn: its own references would reach the
// renderer unseen); url() values in its CSS (style elements, style and presentation
// attributes) that leave it point at "#" and @import rules are made unknown; processing
// instructions other than the XML declaration are removed. Values are judged as an XML
// reader decodes them (character references included).
// Nullopt for a document that declares entities or has any internal document type
// subset (entities or default attributes could hide references), declares an encoding
// that does not keep ASCII as ASCII, holds a NUL byte, has a backslash in its CSS,
// nests deeper than kMaxSvgDepth, holds more than kMaxSvgUses use elements, or whose
// tags are cut off.
std::optional<std::string> ConfineSvg(std::span<const std::uint8_t> Bytes);

}  // namespace norlo
