// The yardstick of shell_startup_bench: an empty QMainWindow of the shell's size and title,
// shown, and the program exits at its first paint.
//   bare_window_bench [--label | --exit-at-main]
// --label shows the title as one line of text in the window (the first text costs the font
// system's start); --exit-at-main ends the program as main begins.
#include "first_paint_exit.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstring>

int main(int argc, char **argv)
{
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    if (argc > 1 && std::strcmp(argv[1], "--exit-at-main") == 0)
        return 0;
    QApplication app(argc, argv);
    QMainWindow window;
    if (label)
        window.setCentralWidget(new QLabel(QStringLiteral("NORVO - order limits (Korvel 3.0)")));
    window.setWindowTitle(QStringLiteral("NORVO - order limits (Korvel 3.0)"));
    window.setMinimumSize(1280, 720);
    FirstPaintExit watcher;
    window.installEventFilter(&watcher);
    window.show();
    window.resize(1280, 720);
    return app.exec();
}
