// Begins the font system's set-up on its own thread and ends the application at once, before
// that thread can be done; with "--text", lays out a text first, which waits for the set-up.
// Prints the text's height. The application's end must wait for the thread: a clean exit with
// code 0 (and no sanitizer report) is the answer.
#include "foundation/widgets/font_system.h"
#include "foundation/widgets/microtask_application.h"

#include <QFontMetrics>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    MicrotaskApplication app(argc, argv);
    FontSystem::prepareInBackground();
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        std::printf("%d\n", QFontMetrics(QApplication::font()).height());
    return 0;
}
