#include "font_system.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <atomic>
#include <thread>

namespace {

std::atomic<bool> begun{false};
// Joined when the application ends (a post routine runs before the platform's font database
// goes); never destroyed while it may still run, so that a process ending otherwise does not end
// on a joinable thread.
std::thread *background = nullptr;

void joinBackground()
{
    if (background && background->joinable())
        background->join();
}

}  // namespace

void FontSystem::prepare()
{
    begun = true;
    QFontDatabase::families();
    QFontMetrics(QGuiApplication::font()).height();
}

void FontSystem::prepareInBackground()
{
    if (begun.exchange(true))
        return;
    background = new std::thread([] { QFontDatabase::families(); });
    qAddPostRoutine(&joinBackground);
}
