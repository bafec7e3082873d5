#pragma once

#include <QIcon>

namespace norlo {

// The pictures on the main window's buttons, drawn in code so that no image
// files have to travel with the program. The disabled look of each comes from
// QIcon's own greyed rendering of the same picture.
QIcon HistoryGlyph();  // 16x16: a list of entries
QIcon BackGlyph();     // 16x16: an arrow pointing left
QIcon ForwardGlyph();  // 16x16: an arrow pointing right
QIcon CloseGlyph();    // 24x24: a door with an arrow leaving it

}  // namespace norlo
