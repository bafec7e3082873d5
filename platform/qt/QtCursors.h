#pragma once

#include <vector>

#include "platform/Cursor.h"

namespace norlo::platform::qt {

// The application override cursor (QGuiApplication's stack), mirrored to answer
// CurrentOverride.
class QtCursors : public CursorService {
 public:
  ~QtCursors() override;
  void PushOverrideCursor(CursorShape shape) override;
  void PopOverrideCursor() override;
  CursorShape CurrentOverride() const override;

 private:
  std::vector<CursorShape> stack_;
};

}  // namespace norlo::platform::qt
