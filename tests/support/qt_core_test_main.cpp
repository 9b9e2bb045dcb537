// The main of the tests whose code delivers outcomes through the event loop (the
// Workspace and its background work): one QCoreApplication for the whole run.

#include <QCoreApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
