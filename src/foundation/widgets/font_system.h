#pragma once

// The font system's start, which the first text of a process waits for: fontconfig's
// configuration and the font list in Qt's font database (shared by every thread), then a face of
// the application's font (each thread loads its own). Begun early, it is ready when the first
// window lays out its text.
namespace FontSystem {

// Sets up both on the calling thread. Loads no library, so it never waits for another thread
// that is loading one.
void prepare();

// Sets up the shared part on a thread of its own and returns at once; text laid out meanwhile
// waits for it in Qt's font database. Does nothing once either this or prepare() has begun. The
// application (QApplication) must exist; its end waits for that thread.
void prepareInBackground();

}  // namespace FontSystem
