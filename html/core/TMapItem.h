#pragma once
// A client-side image map: areas tested in the order they were added, the first that
// holds the point deciding the link. A nohref area hides the areas under it.

#include <memory>
#include <string>
#include <vector>

#include "html/core/TUrlTarget.h"
#include "platform/Geometry.h"

namespace norlo {

class TAttributeList;

// The region of one area, in pixels of the image: a pixel belongs to it when the
// pixel's centre lies inside.
class MapArea {
 public:
  virtual ~MapArea() = default;
  virtual bool Contains(platform::Point P) const = 0;
};

class TMapItem {
 public:
  static constexpr int kMaxAreas = 1000;
  static constexpr int kMaxCoords = 301;

  std::u16string MapName;

  // Reads one area element: href (nohref empties it), target, title, shape and coords.
  // Ignored past kMaxAreas areas or with too few coordinates for its shape; the default
  // shape covers the whole picture and needs none.
  void AddArea(const TAttributeList& Attributes);
  // The same with the values already read (shape as written, coords as written).
  void AddArea(const std::u16string& Href, const std::u16string& Target,
               const std::u16string& Title, const std::u16string& Shape,
               const std::u16string& Coords, bool NoHref);

  // The link of the first area holding (X, Y), relative to the image.
  bool GetURL(int X, int Y, TUrlTarget& URLTarg, std::u16string& ATitle) const;

  int AreaCount() const { return static_cast<int>(FAreas.size()); }

 private:
  struct Area {
    std::u16string Href;
    std::u16string Target;
    std::u16string Title;
    std::unique_ptr<MapArea> Region;
  };
  std::vector<Area> FAreas;
};

// The numbers of a coords attribute: each ends at a comma or space, the commas and
// spaces after it are skipped; a piece that is no integer counts 0. At most MaxCount.
std::vector<int> ParseMapCoords(const std::u16string& Coords, int MaxCount);

}  // namespace norlo
