#include "foundation/widgets/microtask_application.h"

#include <gtest/gtest.h>

// The widget tests run inside the UI application, so microtasks and frames follow events as in
// the program.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MicrotaskApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
