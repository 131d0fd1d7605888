#include "../wait_limit.h"

#include <gtest/gtest.h>

#include <QProcess>

// The application ends right after the set-up began on its thread, or after a text that waited
// for it: either way the process ends cleanly. Run a few times, since the thread's progress at
// the end differs from run to run.
TEST(FontSystem, AnApplicationThatEndsWhileTheFontsAreSetUpEndsCleanly)
{
    for (const bool text : {false, true}) {
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            child.setProcessEnvironment([] {
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                return environment;
            }());
            child.start(QStringLiteral(ZD_BINARY_DIR "/tests/foundation_widgets/font_system_child"),
                        text ? QStringList{QStringLiteral("--text")} : QStringList{});
            ASSERT_TRUE(child.waitForFinished(kWaitLimitMs));
            const QByteArray errors = child.readAllStandardError();
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
            EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
            if (text)
                EXPECT_GT(child.readAllStandardOutput().trimmed().toInt(), 0) << errors.toStdString();
        }
    }
}
