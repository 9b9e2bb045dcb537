// The main of the tests that need widgets or a screen: one QApplication for the whole
// run, on the offscreen platform unless the environment names another. The engine
// finds it and runs inside it, as it would inside a process that brought Qt up itself.

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
