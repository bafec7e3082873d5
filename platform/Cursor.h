#pragma once

namespace norlo::platform {

enum class CursorShape {
  Default,
  Arrow,
  IBeam,
  HandPoint,
  Wait,  // busy: the whole application waits
  AppStarting,
  Cross,
  SizeAll,
  SizeWE,
  SizeNS,
  No,
};

// The application-wide cursor override (the busy cursor during archive work). Overrides
// nest: each Push is undone by one Pop; the innermost shape shows.
class CursorService {
 public:
  virtual ~CursorService() = default;
  virtual void PushOverrideCursor(CursorShape shape) = 0;
  virtual void PopOverrideCursor() = 0;
  // The shape showing now (Default when nothing is pushed).
  virtual CursorShape CurrentOverride() const = 0;
};

// Shows a cursor for the lifetime of the object.
class ScopedCursor {
 public:
  ScopedCursor(CursorService& service, CursorShape shape) : service_(service) {
    service_.PushOverrideCursor(shape);
  }
  ~ScopedCursor() { service_.PopOverrideCursor(); }
  ScopedCursor(const ScopedCursor&) = delete;
  ScopedCursor& operator=(const ScopedCursor&) = delete;

 private:
  CursorService& service_;
};

}  // namespace norlo::platform
