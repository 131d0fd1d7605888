// Preloaded into an unchanged Qt Widgets program (LD_PRELOAD) to end it right after the first paint
// of its first top-level window, so that the shipped program is timed as a whole process to its
// first shown window without a switch of its own. It starts watching as the application object
// comes into being; a filter on the application sees every event before its receiver does.
#include "first_paint_exit.h"

namespace {

void watchFirstPaint() { QCoreApplication::instance()->installEventFilter(new FirstPaintExit); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
