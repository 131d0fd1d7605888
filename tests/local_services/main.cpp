#include <QCoreApplication>

#include <gtest/gtest.h>

// The connector tests need an event loop for their processes and timers.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
