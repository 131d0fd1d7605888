#include "foundation/widgets/microtask_application.h"

#include <gtest/gtest.h>

// Inside the UI application, as in the program: failures that escape an event handler reach the
// crash hook through its notify().
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MicrotaskApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
