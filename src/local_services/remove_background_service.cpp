/*
 * Builds the check for the "rembg" tool and hands out one shared instance. Its hint puts the
 * ZD_REMBG_HOME text before two pip install lines.
 */
#include "remove_background_service.h"

RemoveBackgroundService::RemoveBackgroundService()
    : PlainToolService(QStringLiteral("rembg"),
                       QStringLiteral(ZD_REMBG_HOME "\n" "Use 'pip install rembg[cli]' to install rembg,\n" "or 'pip install rembg[gpu,cli]' to install rembg with CUDA support."))
{
}

RemoveBackgroundService &RemoveBackgroundService::instance()
{
    static RemoveBackgroundService singleton;
    return singleton;
}
