/*
 * Shows override cursors through QGuiApplication and keeps a parallel stack of the requested
 * shapes. Each push or pop changes both stacks, so CurrentOverride can answer in the program's own
 * terms.
 */
#include "platform/qt/QtCursors.h"

#include <QCursor>
#include <QGuiApplication>

namespace norlo::platform::qt {

namespace {

Qt::CursorShape ToQtShape(CursorShape shape) {
  switch (shape) {
    case CursorShape::Default:
    // Default and Arrow look the same on screen, but stack_ keeps them distinct for
    // CurrentOverride.
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::HandPoint: return Qt::PointingHandCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::AppStarting: return Qt::BusyCursor;
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::SizeWE: return Qt::SizeHorCursor;
    case CursorShape::SizeNS: return Qt::SizeVerCursor;
    case CursorShape::No: return Qt::ForbiddenCursor;
  }
  return Qt::ArrowCursor;
}

}  // namespace

// Undoes the pushes still open, so that none of them outlives this object.
QtCursors::~QtCursors() {
  while (!stack_.empty()) PopOverrideCursor();
}

void QtCursors::PushOverrideCursor(CursorShape shape) {
  stack_.push_back(shape);
  QGuiApplication::setOverrideCursor(QCursor(ToQtShape(shape)));
}

void QtCursors::PopOverrideCursor() {
  // A surplus pop is ignored and does not reach Qt's stack.
  if (stack_.empty()) return;
  stack_.pop_back();
  QGuiApplication::restoreOverrideCursor();
}

CursorShape QtCursors::CurrentOverride() const {
  return stack_.empty() ? CursorShape::Default : stack_.back();
}

}  // namespace norlo::platform::qt
