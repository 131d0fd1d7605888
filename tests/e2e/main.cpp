#include "foundation/widgets/microtask_application.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program under test keeps its preferences where the platform says (QSettings under the
// firm's and the program's name): here below a configuration folder of this process's own, set
// before anything asks for it.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config(QDir::tempPath() + QStringLiteral("/zd-e2e-config-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    MicrotaskApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
